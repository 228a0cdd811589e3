#include "pages/ParameterTable.h"

// The Cn rows are not in yet: every series reads as having no Cn group.
void BuildCnDescriptors(const ParameterContext& /*ctx*/, std::vector<ParameterDescriptor>& /*rows*/)
{
}
