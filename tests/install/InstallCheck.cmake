# Installs the build into a fresh temporary prefix and plays level 1 with the scripted player
# from the installed executable, started in a folder of its own with no KORVANE_CONTENT: the
# run must find the installed content next to its executable and finish the level. Also checks
# the desktop entry and the icon that come with it.
#   cmake -DBUILD_DIR=<build folder> -P InstallCheck.cmake
if(NOT BUILD_DIR)
    message(FATAL_ERROR "give the build folder with -DBUILD_DIR=...")
endif()

set(base "$ENV{TMPDIR}")
if(NOT base)
    set(base /tmp)
endif()
string(RANDOM LENGTH 10 suffix)
set(root "${base}/korvane-install-${suffix}")
set(prefix "${root}/prefix")
file(MAKE_DIRECTORY "${root}/elsewhere")

function(fail message)
    file(REMOVE_RECURSE "${root}")
    message(FATAL_ERROR "${message}")
endfunction()

execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${prefix}"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
    fail("cmake --install failed (${status}):\n${out}${err}")
endif()

set(exe "${prefix}/bin/korvane-wash")
set(content "${prefix}/share/korvane-wash/content")
set(entry "${prefix}/share/applications/korvane-wash.desktop")
set(icon "${prefix}/share/icons/hicolor/256x256/apps/korvane-wash.png")
foreach(file IN ITEMS "${exe}" "${content}/build.json" "${content}/scenes/GamePlay.json"
                      "${entry}" "${icon}")
    if(NOT EXISTS "${file}")
        fail("not installed: ${file}")
    endif()
endforeach()

file(READ "${entry}" desktop)
foreach(line IN ITEMS "[Desktop Entry]" "Type=Application" "Exec=\"${exe}\"" "Icon=korvane-wash")
    string(FIND "${desktop}" "${line}\n" at)
    if(at LESS 0)
        fail("the desktop entry has no line '${line}':\n${desktop}")
    endif()
endforeach()
file(READ "${icon}" magic HEX LIMIT 8)
if(NOT magic STREQUAL "89504e470d0a1a0a")
    fail("the icon is not a PNG file (starts with ${magic})")
endif()

execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=KORVANE_CONTENT
            "${exe}" --headless --level 1 --autoplay --data-dir "${root}/data"
    WORKING_DIRECTORY "${root}/elsewhere"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
    fail("the installed game did not finish level 1 (status ${status}):\n${out}${err}")
endif()
# The executable knows itself by its real path (/proc/self/exe).
file(REAL_PATH "${content}" real_content)
string(FIND "${out}" "content in ${real_content}\n" at)
if(at LESS 0)
    fail("the installed game did not read the installed content:\n${out}")
endif()
file(REMOVE_RECURSE "${root}")
message(STATUS "installed into a temporary prefix; level 1 finished from there")
