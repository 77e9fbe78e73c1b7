# Installs the build into a scratch prefix and checks that every file a desktop needs is
# there, and nothing from the tests or tools.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(id org.velandoria.typingtutor.offline)
set(expected
  bin/velandoria
  share/applications/${id}.desktop
  share/metainfo/${id}.metainfo.xml
  share/doc/velandoria-typing-tutor/LICENSE
  share/doc/velandoria-typing-tutor/THIRD-PARTY)
foreach(size 48 64 128 256 512)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/${id}.png)
endforeach()

file(GLOB_RECURSE installed RELATIVE ${PREFIX} ${PREFIX}/*)
list(SORT installed)
list(SORT expected)
if(NOT installed STREQUAL expected)
  string(REPLACE ";" "\n  " installed_lines "${installed}")
  string(REPLACE ";" "\n  " expected_lines "${expected}")
  message(FATAL_ERROR "installed:\n  ${installed_lines}\nexpected:\n  ${expected_lines}")
endif()
file(READ ${PREFIX}/share/doc/velandoria-typing-tutor/THIRD-PARTY notices)
foreach(licence "SIL OPEN FONT LICENSE Version 1.1" "Redistribution and use in source and binary forms")
  string(FIND "${notices}" "${licence}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "THIRD-PARTY lacks the text \"${licence}\"")
  endif()
endforeach()
file(REMOVE_RECURSE ${PREFIX})
