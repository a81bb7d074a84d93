namespace app { int run(int, char**) { return 0; } }
