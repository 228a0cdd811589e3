/*
 * Keeps one table of lookup functions and passes each request for a resource on to the matching
 * entry. A null entry answers as if nothing were found: an empty text or span, a null pointer, or
 * -1 for a colour.
 */
#include "platform/core/Resources.h"

namespace {
CResourceSource& Source()
{
    // Built on the first call, so a registration made from a static initialiser elsewhere already
    // finds it.
    static CResourceSource source;
    return source;
}
}  // namespace

CResourceSource RegisterResourceSource(const CResourceSource& source)
{
    // Copied before the overwrite, so a caller can register it again to restore it.
    CResourceSource previous = Source();
    Source() = source;
    return previous;
}

std::string LoadStringResource(UINT id)
{
    return Source().pLoadString ? Source().pLoadString(id) : std::string();
}

std::span<const MenuTemplateItem> FindMenuTemplate(UINT nID)
{
    return Source().pFindMenu ? Source().pFindMenu(nID) : std::span<const MenuTemplateItem>();
}

const ToolBarTemplate* FindToolBarTemplate(UINT nID)
{
    return Source().pFindToolBar ? Source().pFindToolBar(nID) : nullptr;
}

std::span<const AccelTemplateItem> FindAcceleratorTemplate(UINT nID)
{
    return Source().pFindAccelerators ? Source().pFindAccelerators(nID) : std::span<const AccelTemplateItem>();
}

const ImageTemplate* FindImageTemplate(UINT nID)
{
    return Source().pFindImage ? Source().pFindImage(nID) : nullptr;
}

long ImagePaletteColour(char letter)
{
    return Source().pImagePaletteColour ? Source().pImagePaletteColour(letter) : -1;
}

std::span<const DialogTemplate* const> GetSourceDialogTemplates()
{
    return Source().pDialogTemplates ? Source().pDialogTemplates() : std::span<const DialogTemplate* const>();
}
