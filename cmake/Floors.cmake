# The floors of the program, lowest first, and the only edges between them. A floor's code may
# include the headers of the floors it uses and of what those use in turn, nothing above it and
# nothing beside it but what its row names. Each floor is one library of its folder's sources (a
# deeper folder that is a floor of its own belongs to that floor, not to the folder above it);
# its links come from this table, and the test "floors" (cmake/CheckFloors.cmake) fails on every
# #include that goes another way. Tests may use everything; sim/ stands alone.
#
#   platform_*  the stand-in for the platform: nothing of the system, no res/
#   res         the program's resources, handed to the layer by RegisterProgramResources()
#   state       state/: process-wide state, parameter store, connection state, text arrays,
#               the document file, drive identities (DriveIdentity.h) and DriveContext.h
#   comm        the serial port, the drive link and its value decoding
#   pages       the parameter tables, the encoder, the validator, the pages and their grid
#   model ... print   the subsystems on the pages; beside each other only as their rows say
#   shell       app/: application, frames, document, view; the top, which nothing includes
#
# Reaching the shell from below. Where a shell class carries the work of a lower floor (the read
# and write jobs of transfer are CMainFrame::ReadDriveParams and so on), the method stays in app/
# and forwards to a function or class of that floor, handing it what it needs. The lower floor
# reaches the windows only through the layer (AfxGetMainWnd, messages to the main window) or
# through a small interface it declares itself and the shell implements.
#
# An edge between siblings is added here with the reason for it.
set(PARVITUNE_FLOORS
  # target                  folder           uses
  "platform_sys             platform/sys     -"
  "platform_core            platform/core    platform_sys"
  "platform_serial          platform/serial  platform_core"
  "platform_grid            platform/grid    platform_core"
  "platform_gdi             platform/gdi     platform_core"
  "platform_test            platform/test    platform_grid platform_gdi platform_serial"
  "platform_qt              platform/qt      platform_grid platform_gdi"
  "res                      res              platform_core"
  "parvitune_state          state            res platform_sys"
  "parvitune_comm           comm             parvitune_state platform_serial"
  "parvitune_pages          pages            parvitune_comm platform_grid"
  "parvitune_model          model            parvitune_pages"
  "parvitune_transfer       transfer         parvitune_pages"
  # what both monitors share: command words, fault texts, parameter lists, checks, status rows
  "parvitune_monitor        monitor          parvitune_pages"
  # model detection after a read
  "parvitune_monitor_single monitor/single   parvitune_monitor parvitune_transfer"
  "parvitune_monitor_multi  monitor/multi    parvitune_monitor parvitune_transfer"
  # reading a drive for the comparison
  "parvitune_compare        compare          parvitune_transfer"
  "parvitune_print          print            parvitune_pages platform_gdi"
  "parvitune_shell          app              parvitune_model parvitune_monitor_single parvitune_monitor_multi parvitune_compare parvitune_print"
  "parvitune                app/main.cpp     parvitune_shell platform_qt"
  "sim                      sim              -"
)

# Folders inside a floor that the rest of it reaches only through one header, their face: a file
# outside the folder may include of it that header alone (the folder's own files include each
# other, and the rest of the floor, freely). The test "floors" fails on every other such #include.
#
#   platform/qt/x11       the only files that speak to the X server, each through QtX11Server
#   platform/qt/wayland   the files that speak to a Wayland compositor, and the program's own
#                         title bar there
# Which window system the program runs on is asked of platform/qt/QtWindowSystem.h.
set(PARVITUNE_FACES
  # folder                face
  "platform/qt/x11        platform/qt/x11/QtX11.h"
  "platform/qt/wayland    platform/qt/wayland/QtWayland.h"
)

# Splits a row of the table into its target, its folder and the list of targets it uses.
function(parvitune_floor_row row target_var folder_var uses_var)
  string(REGEX REPLACE "[ \t]+" ";" fields "${row}")
  list(POP_FRONT fields target folder)
  list(REMOVE_ITEM fields "-")
  set(${target_var} ${target} PARENT_SCOPE)
  set(${folder_var} ${folder} PARENT_SCOPE)
  set(${uses_var} ${fields} PARENT_SCOPE)
endfunction()
