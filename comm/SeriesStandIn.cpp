// Stands in for the process-wide series text until the program state joins the build;
// remove this file when it does.
#include <string>

std::string g_strSeries;
