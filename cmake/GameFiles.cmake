# The files the game reads at run time, laid out next to the program in the build tree as
# they are under an install prefix, and the icon rendered at the icon theme's sizes.
include(GNUInstallDirs)

set(VORNEL_ASSET_SOURCE ${CMAKE_SOURCE_DIR}/assets)
set(VORNEL_ICON_SVG ${VORNEL_ASSET_SOURCE}/app/vornel.svg)
set(VORNEL_ICON_SIZES 16 22 24 32 48 64 128 256 512)

# The program is installed in games/ of its prefix, as Debian's policy has it for games
# (/usr/games, /usr/local/games). It finds its pictures from its own folder: "assets"
# beside it in a build tree, this path from games/ once installed. Only the relation
# between the two folders is built in.
set(VORNEL_PROGRAM_DIR games)
file(RELATIVE_PATH VORNEL_INSTALLED_ASSETS
  ${CMAKE_INSTALL_PREFIX}/${VORNEL_PROGRAM_DIR} ${CMAKE_INSTALL_FULL_DATADIR}/vornel)
target_compile_definitions(vornel_engine PRIVATE VORNEL_INSTALLED_ASSETS="${VORNEL_INSTALLED_ASSETS}")

file(GLOB_RECURSE VORNEL_ASSET_FILES CONFIGURE_DEPENDS RELATIVE ${VORNEL_ASSET_SOURCE}
  ${VORNEL_ASSET_SOURCE}/*.svg)
set(VORNEL_STAGED_ASSETS)
foreach(file IN LISTS VORNEL_ASSET_FILES)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/assets/${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${VORNEL_ASSET_SOURCE}/${file} ${CMAKE_BINARY_DIR}/assets/${file}
    DEPENDS ${VORNEL_ASSET_SOURCE}/${file} VERBATIM)
  list(APPEND VORNEL_STAGED_ASSETS ${CMAKE_BINARY_DIR}/assets/${file})
endforeach()
add_custom_target(vornel_assets ALL DEPENDS ${VORNEL_STAGED_ASSETS})
add_dependencies(vornel vornel_assets)

add_executable(vornel_render_icon tools/render_icon.cpp)
target_compile_options(vornel_render_icon PRIVATE ${VORNEL_WARNINGS})
target_link_libraries(vornel_render_icon PRIVATE vornel_sdl)

set(VORNEL_ICON_PNGS)
foreach(size IN LISTS VORNEL_ICON_SIZES)
  list(APPEND VORNEL_ICON_PNGS ${CMAKE_BINARY_DIR}/icons/${size}x${size}/apps/vornel.png)
endforeach()
add_custom_command(OUTPUT ${VORNEL_ICON_PNGS}
  COMMAND $<TARGET_FILE:vornel_render_icon> ${VORNEL_ICON_SVG} ${CMAKE_BINARY_DIR}/icons ${VORNEL_ICON_SIZES}
  DEPENDS vornel_render_icon ${VORNEL_ICON_SVG}
  COMMENT "Rendering the icon at ${VORNEL_ICON_SIZES} px" VERBATIM)
add_custom_target(vornel_icons ALL DEPENDS ${VORNEL_ICON_PNGS})

# Tests may read the source pictures by name; the game itself never knows the source tree.
if(TARGET vornel_tests)
  target_compile_definitions(vornel_tests PRIVATE VORNEL_ASSET_DIR="${VORNEL_ASSET_SOURCE}")
  add_dependencies(vornel_tests vornel_assets)
endif()
