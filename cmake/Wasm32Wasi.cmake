# The reader's core as WebAssembly: clang with Debian's wasi-libc and the
# wasm32 libc++, for the browser host (hosts/web/, scripts/build-web.sh).
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
set(KORVEN_WASM_TARGET wasm32-wasi)

find_program(KORVEN_WASM_CXX NAMES clang++-14 clang++ REQUIRED)
find_program(KORVEN_WASM_CC NAMES clang-14 clang REQUIRED)
set(CMAKE_C_COMPILER ${KORVEN_WASM_CC})
set(CMAKE_CXX_COMPILER ${KORVEN_WASM_CXX})
set(CMAKE_C_COMPILER_TARGET ${KORVEN_WASM_TARGET})
set(CMAKE_CXX_COMPILER_TARGET ${KORVEN_WASM_TARGET})
# No program can run here, so the compiler checks only compile.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
