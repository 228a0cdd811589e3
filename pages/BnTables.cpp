#include "pages/ParameterTable.h"

// The Bn rows are not in yet: every series reads as having no Bn group.
void BuildBnDescriptors(const ParameterContext& /*ctx*/, std::vector<ParameterDescriptor>& /*rows*/)
{
}
