// The tables of the Wayland protocols the screen speaks beside Qt, as wayland-scanner writes them
// (declared here first: a constant is the program's, not this file's alone, only when declared
// extern before it is defined).
#include <wayland-util.h>

extern "C" {
extern __attribute__((visibility("hidden"))) const struct wl_interface wp_presentation_interface;
extern __attribute__((visibility("hidden"))) const struct wl_interface wp_presentation_feedback_interface;
#include "presentation-time-protocol.c"
extern __attribute__((visibility("hidden"))) const struct wl_interface xdg_activation_v1_interface;
extern __attribute__((visibility("hidden"))) const struct wl_interface xdg_activation_token_v1_interface;
#include "xdg-activation-v1-protocol.c"
}
