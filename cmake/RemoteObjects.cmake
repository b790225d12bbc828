# tv_add_remote_object(<target> <definition> SOURCE|REPLICA) generates one side of a remote-object interface into
# the target, as "rep_<name>_source.h" or "rep_<name>_replica.h".
function(tv_add_remote_object target definition side)
    cmake_path(ABSOLUTE_PATH definition)
    cmake_path(GET definition STEM name)
    string(TOLOWER ${side} side)
    set(folder ${CMAKE_CURRENT_BINARY_DIR}/include)
    set(header ${folder}/rep_${name}_${side}.h)

    file(MAKE_DIRECTORY ${folder})
    add_custom_command(OUTPUT ${header} COMMAND Qt5::repc -o ${side} ${definition} ${header} DEPENDS ${definition} VERBATIM)
    set_source_files_properties(${header} PROPERTIES SKIP_AUTOMOC ON)
    qt5_wrap_cpp(moc ${header} TARGET ${target})

    target_sources(${target} PRIVATE ${header} ${moc})
    target_include_directories(${target} SYSTEM PUBLIC ${folder})
endfunction()
