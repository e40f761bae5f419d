# The page in build/web: game.js, game.wasm, game.data (the assets and fonts) and the files of
# web/ (index.html, manifest, icons). One bundle runs in the browser and under node.

file(GLOB_RECURSE web_asset_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
set(web_fonts /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
set(web_pre_js "${CMAKE_SOURCE_DIR}/web/pre.js")

set_target_properties(skyswarm PROPERTIES
  OUTPUT_NAME game SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${SKYSWARM_WEB_OUT}"
  LINK_DEPENDS "${web_pre_js};${web_asset_files};${web_fonts}")
target_link_options(skyswarm PRIVATE
  -lopenal -lidbfs.js
  -sENVIRONMENT=web,node
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFULL_ES3
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sEXPORTED_RUNTIME_METHODS=ccall,FS
  "SHELL:--pre-js ${web_pre_js}"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets")
foreach(font ${web_fonts})
  target_link_options(skyswarm PRIVATE "SHELL:--preload-file ${font}@${font}")
endforeach()

# The static files of the page, copied when they change.
file(GLOB web_page_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/web/*.html" "${CMAKE_SOURCE_DIR}/web/*.webmanifest"
     "${CMAKE_SOURCE_DIR}/web/*.png" "${CMAKE_SOURCE_DIR}/web/*.css")
set(web_page_outputs)
foreach(f ${web_page_files})
  get_filename_component(name "${f}" NAME)
  add_custom_command(OUTPUT "${SKYSWARM_WEB_OUT}/${name}" COMMAND ${CMAKE_COMMAND} -E copy "${f}" "${SKYSWARM_WEB_OUT}/${name}"
                     DEPENDS "${f}" VERBATIM)
  list(APPEND web_page_outputs "${SKYSWARM_WEB_OUT}/${name}")
endforeach()
add_custom_target(web_page ALL DEPENDS ${web_page_outputs})
