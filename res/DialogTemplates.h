#pragma once
// The program's dialog templates (one file each, listed in DialogTemplates.cpp).
#include <span>

#include "platform/core/DialogTemplate.h"

std::span<const DialogTemplate* const> GetDialogTemplates();
