// The renderer's suite draws through Mesa, whose own threads (the rasteriser's, the shader
// cache's) can be ending while LeakSanitizer stops the world at exit: its tracer then crashes and
// fails a test that passed. Leaks are looked for in every other suite; not in this one.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}
