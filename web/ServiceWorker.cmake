# Writes the service worker with a version made of the kept files' contents.
set(files index.html start.js golmundo.js golmundo.wasm golmundo-data.js golmundo.data manifest.webmanifest
    icons/icon-192.png icons/icon-512.png)
set(all "")
foreach(f IN LISTS files)
  file(SHA256 "${SITE}/${f}" h)
  string(APPEND all "${h}")
endforeach()
string(SHA256 version "${all}")
string(SUBSTRING "${version}" 0 16 GOLMUNDO_WEB_VERSION)
configure_file("${IN}" "${OUT}" @ONLY)
