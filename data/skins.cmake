# The shipped skins and the empty cover picture. Their bitmaps are drawn by
# tools/skingen from the control files and face descriptions in skins/.
set(skin_sources ${CMAKE_CURRENT_SOURCE_DIR}/skins)

# cantabox_skin(<name> <folder in the program folder, "" for the top>)
function(cantabox_skin name folder)
    set(source ${skin_sources}/${name})
    if(folder)
        set(target ${CANTABOX_PROGRAM_DIR}/${folder})
    else()
        set(target ${CANTABOX_PROGRAM_DIR})
    endif()
    add_custom_command(
        OUTPUT ${target}/${name}.skin ${target}/${name}-main.bmp ${target}/${name}-res.bmp
        COMMAND ${CMAKE_COMMAND} -E make_directory ${target}
        COMMAND ${CMAKE_COMMAND} -E copy ${source}/${name}.skin ${target}/${name}.skin
        COMMAND skingen skin ${source}/${name}.skin ${source}/face.txt ${target}/${name}-main.bmp ${target}/${name}-res.bmp
        DEPENDS skingen ${source}/${name}.skin ${source}/face.txt
        COMMENT "Drawing the ${name} skin")
    cantabox_ship(${target}/${name}.skin ${target}/${name}-main.bmp ${target}/${name}-res.bmp)
endfunction()

cantabox_skin(default "")
cantabox_skin(pebble skins/pebble)

add_custom_command(
    OUTPUT ${CANTABOX_PROGRAM_DIR}/nocover.bmp
    COMMAND skingen nocover ${CANTABOX_PROGRAM_DIR}/nocover.bmp
    DEPENDS skingen
    COMMENT "Drawing nocover.bmp")
cantabox_ship(${CANTABOX_PROGRAM_DIR}/nocover.bmp)
