// The leak checker's settings for the main test program. Tests that open the display in this
// process (the OpenGL passes, the controller's rumble) meet the desktop bus, which keeps its
// connection data for good; the same suppressions the game is handed in a window test apply.
// A developer's own LSAN_OPTIONS still win: they are read after these.
extern "C" {
__attribute__((used)) const char* __lsan_default_options() {
    return "suppressions=" SPINBRAWL_LSAN_DISPLAY_SUPPRESSIONS;
}
}
