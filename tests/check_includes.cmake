# Fails when a source of the program names one of its own headers by a path, or a Qt header by its
# module folder: "../stats/StatsScope.h" climbs out of its library, "tabs/DiveTabs.h" reaches into
# another library's folder, and <QtWidgets/QWidget> is found through Qt Core's folder by any library.
# A header named bare is found only in the folders of the library and of those it links, which is what
# the build's reach checks. System headers (<sys/mman.h>) keep their paths.
#   cmake -DSOURCES=<folder> -P check_includes.cmake
file(GLOB_RECURSE files ${SOURCES}/*.cpp ${SOURCES}/*.h)
set(found "")
foreach(file ${files})
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*(\"[^\"]*/|<Qt[A-Za-z]*/)")
    foreach(line ${lines})
        file(RELATIVE_PATH name ${SOURCES} ${file})
        string(APPEND found "\n  ${name}: ${line}")
    endforeach()
endforeach()
if(found)
    message(FATAL_ERROR "Headers are included by their bare name; these name a path:${found}")
endif()
