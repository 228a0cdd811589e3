#pragma once
// The artwork of the images the windows carry by resource id.
#include <QPixmap>

#include "platform/core/Types.h"

QPixmap ImageFor(UINT nResourceId);
