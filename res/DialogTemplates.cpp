#include "res/ProgramResources.h"

// Add each template here (declare it extern above the table).
extern const DialogTemplate g_dlgParvituneForm;

namespace {
const DialogTemplate* const kTemplates[] = {
    nullptr,
    &g_dlgParvituneForm,
};
}  // namespace

std::span<const DialogTemplate* const> ProgramDialogTemplates()
{
    return std::span<const DialogTemplate* const>(kTemplates);
}
