# Writes the page's service worker into its folder: the template with the
# game's version, the list of the page's files and a version made from
# their contents, so that a build that changes any file is a new worker to
# the browser.
#   cmake -DFOLDER=<page folder> -DTEMPLATE=<service_worker.js> -DFILES=<a,b,...>
#         -DQUELMOTH_GAME_VERSION=<the project's version> -P stamp_service_worker.cmake
string(REPLACE "," ";" FILES "${FILES}")
set(digests "")
set(listed "'./'")
foreach(file IN LISTS FILES)
  file(SHA256 "${FOLDER}/${file}" digest)
  string(APPEND digests "${file} ${digest}\n")
  string(APPEND listed ", '${file}'")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING "${version}" 0 16 QUELMOTH_PAGE_VERSION)
set(QUELMOTH_PAGE_FILES "${listed}")
configure_file("${TEMPLATE}" "${FOLDER}/service_worker.js" @ONLY)
