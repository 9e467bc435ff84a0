# Fails when a source of the program names one of its own headers or a Qt header by a path, in quotes or in
# angle brackets: "../stats/StatsScope.h" climbs out of its library, "tabs/DiveTabs.h" and <tabs/DiveTabs.h>
# reach into another library's folder, and <QtWidgets/QWidget> or <qt6/QtWidgets/QWidget> is found through Qt's
# folders by any library. A header named bare is found only in the folders of the library and of those it
# links, which is what the build's reach checks. Refused: a quoted name with a "/"; a bracketed name with a "/"
# whose last part is the name of a header under src/, or one of whose parts is "..", "qt5", "qt6" or a Qt
# module folder (Qt followed by letters or digits). Other system headers keep their paths (<sys/mman.h>).
#   cmake -DSOURCES=<folder> -P check_includes.cmake
cmake_minimum_required(VERSION 3.25)
file(GLOB_RECURSE files ${SOURCES}/*.cpp ${SOURCES}/*.h)
set(own "")
foreach(file ${files})
    get_filename_component(bare ${file} NAME)
    list(APPEND own ${bare})
endforeach()

set(found "")
foreach(file ${files})
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"][^>\"]*/")
    foreach(line ${lines})
        string(REGEX MATCH "include[ \t]*([<\"])([^>\"]*)" unused "${line}")
        set(bracket ${CMAKE_MATCH_1})
        string(REPLACE "/" ";" parts "${CMAKE_MATCH_2}")
        list(GET parts -1 last)
        set(refused FALSE)
        if(bracket STREQUAL "\"" OR last IN_LIST own)
            set(refused TRUE)
        endif()
        foreach(part ${parts})
            if(part MATCHES "^(\\.\\.|qt5|qt6|Qt[A-Za-z0-9]*)$")
                set(refused TRUE)
            endif()
        endforeach()
        if(refused)
            file(RELATIVE_PATH name ${SOURCES} ${file})
            string(APPEND found "\n  ${name}: ${line}")
        endif()
    endforeach()
endforeach()
if(found)
    message(FATAL_ERROR "Headers are included by their bare name; these name a path:${found}")
endif()
