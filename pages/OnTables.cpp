#include "pages/ParameterTable.h"

// The On rows are not in yet: every series reads as having no On group.
void BuildOnDescriptors(const ParameterContext& /*ctx*/, std::vector<ParameterDescriptor>& /*rows*/)
{
}
