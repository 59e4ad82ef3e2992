# Writes OUT/sw.js from TEMPLATE: every file under OUT with the first 16
# hex digits of its SHA-256 (the worker checks what it keeps against them),
# and the cache named by a hash of all their contents. Precompressed copies
# (.gz, .br) are the server's, not the page's, and are left out.
file(GLOB_RECURSE files RELATIVE ${OUT} ${OUT}/*)
list(REMOVE_ITEM files sw.js)
list(FILTER files EXCLUDE REGEX "\\.(gz|br)$")
list(SORT files)
set(all "")
set(list "")
foreach(f ${files})
  file(SHA256 ${OUT}/${f} h)
  string(APPEND all "${f}:${h}\n")
  string(SUBSTRING ${h} 0 16 short)
  string(APPEND list "\n  './${f}': '${short}',")
  if(f STREQUAL "index.html")
    string(APPEND list "\n  './': '${short}',")
  endif()
endforeach()
string(SHA256 hash "${all}")
string(SUBSTRING ${hash} 0 16 KENO_HASH)
set(KENO_FILES "${list}\n")
configure_file(${TEMPLATE} ${OUT}/sw.js @ONLY)
