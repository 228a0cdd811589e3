#include "res/DialogTemplates.h"

// Add each template here (declare it extern above the table).
namespace {
const DialogTemplate* const kTemplates[] = {
    nullptr,
};
}  // namespace

std::span<const DialogTemplate* const> GetDialogTemplates()
{
    return std::span<const DialogTemplate* const>(kTemplates);
}
