/* Linked into the programs of the AddressSanitizer build only. Graphics drivers (Mesa's
 * swrast_dri.so) are loaded by SDL at run time and unloaded again before the process ends;
 * LeakSanitizer then cannot tell which library a leak came from, and its suppressions, which
 * name system libraries, cannot match. Keeping every loaded library mapped until exit lets
 * each leak be named by its library. */
#include <dlfcn.h>

int dlclose(void* handle) {
    (void)handle;
    return 0;
}
