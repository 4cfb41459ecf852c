# Include rooms: SDL, SQLite and the XML library are included only in their own files, and no
# layer includes one above it (engine core < engine modules < back-ends < game < scenes < app;
# within the game, sounds < save < gameservices < board < screens < play: GAME_ROOMS below).
# The engine's drawing and audio rooms stand on the core alone, so a back-end or a tool can
# draw or play without the UI or the scene modules.
# Run by ctest as `cmake -DSOURCE_DIR=... -P cmake/IncludeRooms.cmake`; fails naming each file
# that breaks a rule.
cmake_minimum_required(VERSION 3.25)

# Where each outside library may be included (prefixes of paths from the source folder).
set(SDL_PATTERN "^(SDL2?/|SDL[_.])")
set(SDL_ROOMS src/platform/backend/sdl/ tests/platform/backend/ tests/app/ tests/support/VirtualGamepad.h
  tests/support/SdlMouseEvents.h bench/)
set(SQLITE_PATTERN "^sqlite3\\.h$")
set(SQLITE_ROOMS src/platform/store/Sqlite tests/platform/store/ tests/save/GameKillTest.cpp fuzz/)
# The game reads and writes its saved game through SavedGameDocument; the soak bot, the kill
# test and the fuzz checks read the stored text on their own, to check the game's reader.
set(XML_PATTERN "^pugixml\\.hpp$")
set(XML_ROOMS src/save/SavedGameDocument.cpp tests/soak/ tests/save/GameKillTest.cpp fuzz/)
# The settings portal's reader, and the stand-in portal the tests serve.
set(DBUS_PATTERN "^dbus/dbus\\.h$")
set(DBUS_ROOMS src/platform/services/PortalSettings.cpp tests/support/PortalStandIn.cpp)

# The game's rooms in rank order, lowest first; each builds on the rooms before it.
# - sounds: the game's synthesized effects and music, on the engine's audio alone.
# - save: the saved game document, the stored keys and the score holder; every room above
#   reads them, and they read none of those rooms.
# - gameservices: the sound player and the callers of adverts, the games service and
#   reminders, over the stored keys and the score.
# - board: the board model, the pieces and the tray, which write the saved game and ask the
#   sound player for the tray's sound.
# - screens: the menus, panels and widgets, which show the board's colours, call on the
#   game's services and start a new game through the tray.
# - play: the play controller, which adapts the pointer, the keys and the pad to moves on
#   the board and opens the game scene's panels; only the composition (scenes) is above it.
set(GAME_ROOMS sounds save gameservices board screens play)

# The rank of a folder of src/: a file may include its own rank and below. A folder of src/
# that is in no list ranks below everything, so a new room fails the check until it is given
# its place.
function(layer_rank path out)
  set(rank 0)
  if(path MATCHES "^platform/core/")
    set(rank 1)
  elseif(path MATCHES "^platform/backend/")
    set(rank 3)
  elseif(path MATCHES "^platform/")
    set(rank 2)
  elseif(path MATCHES "^scenes/")
    set(rank 20)
  elseif(path MATCHES "^app/")
    set(rank 21)
  elseif(path MATCHES "^([^/]+)/")
    list(FIND GAME_ROOMS "${CMAKE_MATCH_1}" at)
    if(at GREATER_EQUAL 0)
      math(EXPR rank "10 + ${at}")
    endif()
  endif()
  set(${out} ${rank} PARENT_SCOPE)
endfunction()

# Includes from a lower layer to a higher one that stay, each with its reason.
set(UPWARD_ALLOWED
  # A scene object carries its rect transform by value (the engine's object contract).
  "platform/core/SceneObject.h -> platform/ui/RectTransform.h"
  # The engine owns the preference store it is handed; Prefs reaches it through the engine.
  "platform/core/Engine.cpp -> platform/store/PreferenceStore.h"
  # Retry on the pause and game-over panels starts a new game, and Home on the pause panel
  # withdraws a revive offer behind it: the score labels and the revive dialog's link are
  # the play controller's, which opens those panels. The panels reach it only here.
  "screens/ScreenServices.cpp -> play/GamePlay.h"
)

# Engine rooms that may include only the core and their own files.
set(CORE_ONLY_ROOMS platform/drawing/ platform/audio/)

function(in_room path rooms out)
  set(${out} FALSE PARENT_SCOPE)
  foreach(room IN LISTS rooms)
    string(FIND "${path}" "${room}" at)
    if(at EQUAL 0)
      set(${out} TRUE PARENT_SCOPE)
    endif()
  endforeach()
endfunction()

set(broken "")
file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}"
  "${SOURCE_DIR}/src/*.h" "${SOURCE_DIR}/src/*.cpp" "${SOURCE_DIR}/tests/*.h" "${SOURCE_DIR}/tests/*.cpp"
  "${SOURCE_DIR}/bench/*.h" "${SOURCE_DIR}/bench/*.cpp" "${SOURCE_DIR}/fuzz/*.h" "${SOURCE_DIR}/fuzz/*.cpp")
# The check's own test tree breaks the rules on purpose.
list(FILTER files EXCLUDE REGEX "^tests/include_rooms/")
foreach(file IN LISTS files)
  file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
      continue()
    endif()
    set(target "${CMAKE_MATCH_1}")
    foreach(library SDL SQLITE XML DBUS)
      if(target MATCHES "${${library}_PATTERN}")
        in_room("${file}" "${${library}_ROOMS}" allowed)
        if(NOT allowed)
          list(APPEND broken "${file} includes ${target} outside its room")
        endif()
      endif()
    endforeach()
    if(file MATCHES "^src/(.*)$" AND EXISTS "${SOURCE_DIR}/src/${target}")
      set(from "${CMAKE_MATCH_1}")
      layer_rank("${from}" from_rank)
      layer_rank("${target}" to_rank)
      if(to_rank GREATER from_rank AND NOT "${from} -> ${target}" IN_LIST UPWARD_ALLOWED)
        list(APPEND broken "${file} includes ${target}, a layer above its own")
      endif()
      foreach(room IN LISTS CORE_ONLY_ROOMS)
        string(FIND "${from}" "${room}" from_at)
        string(FIND "${target}" "${room}" to_at)
        if(from_at EQUAL 0 AND NOT to_at EQUAL 0 AND NOT target MATCHES "^platform/core/")
          list(APPEND broken "${file} includes ${target}, outside the core its room stands on")
        endif()
      endforeach()
    endif()
  endforeach()
endforeach()

if(broken)
  list(JOIN broken "\n  " text)
  message(FATAL_ERROR "Include rooms broken:\n  ${text}")
endif()
message(STATUS "Include rooms: every include in its room and no layer reaching up")
