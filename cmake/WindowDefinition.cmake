# What the generators that read the window definition (ui/MainWin.ui) share.
include_guard(GLOBAL)

# The text of an XML element as it stands in the file, its entities decoded.
function(kestrine_xml_text text out)
  string(REPLACE "&lt;" "<" text "${text}")
  string(REPLACE "&gt;" ">" text "${text}")
  string(REPLACE "&quot;" "\"" text "${text}")
  string(REPLACE "&apos;" "'" text "${text}")
  string(REPLACE "&amp;" "&" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Writes content to file only when it differs, so that what is built from the
# file is not built again for nothing.
function(kestrine_write_if_changed file content)
  set(old "")
  if(EXISTS ${file})
    file(READ ${file} old)
  endif()
  if(NOT "${old}" STREQUAL "${content}")
    file(WRITE ${file} "${content}")
  endif()
endfunction()
