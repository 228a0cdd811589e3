// The tables of the Wayland protocols the screen speaks beside Qt, as wayland-scanner writes them.
#include "presentation-time-client-protocol.h"

extern "C" {
#include "presentation-time-protocol.c"
}
