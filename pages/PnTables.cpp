#include "pages/ParameterTable.h"

// The Pn rows are not in yet: every series reads as having no Pn group.
void BuildPnDescriptors(const ParameterContext& /*ctx*/, std::vector<ParameterDescriptor>& /*rows*/)
{
}
