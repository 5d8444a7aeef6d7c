# Writes a C++ source that holds a text file as a function returning its
# bytes, so that a program carries the file without a path to it:
#   cmake -DINPUT=file -DOUTPUT=file.cpp -DFUNCTION=name -DHEADER=dir/Header.h
#         -DNAMESPACE=ns -P EmbedText.cmake
# The bytes are written as numbers, so that any content survives.
file(READ ${INPUT} _hex HEX)
string(LENGTH "${_hex}" _hex_length)
math(EXPR _size "${_hex_length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," _bytes "${_hex}")
string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){16})" "\\1\n    " _bytes "${_bytes}")
get_filename_component(_name ${INPUT} NAME)
file(WRITE ${OUTPUT}.new
  "// Made by the build from ${_name} (cmake/EmbedText.cmake); edit that file.\n"
  "#include \"${HEADER}\"\n\n"
  "namespace ${NAMESPACE} {\n"
  "namespace {\n\n"
  "constexpr unsigned char BYTES[] = {\n    ${_bytes}0};\n\n"
  "}  // namespace\n\n"
  "std::string_view ${FUNCTION}() { return {reinterpret_cast<const char*>(BYTES), ${_size}}; }\n\n"
  "}  // namespace ${NAMESPACE}\n")
# Unchanged output keeps its time, so that nothing rebuilds for nothing.
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
