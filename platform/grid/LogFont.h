#pragma once
// The font record lives with the window layer, where printing takes it too.
#include "platform/core/LogFont.h"
