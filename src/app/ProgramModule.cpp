#include "app/ProgramModule.h"

#include <cstdio>
#include <dlfcn.h>
#include <string>
#include <unistd.h>

namespace {

constexpr int kCannotStart = 3;

/// The executable's folder, from the link the kernel keeps; empty when it
/// cannot be read.
std::string executableFolder() {
    std::string path(4096, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0 || size_t(length) >= path.size())
        return {};
    path.resize(size_t(length));
    return path.substr(0, path.rfind('/'));
}

bool exists(const std::string& path) {
    return ::access(path.c_str(), R_OK) == 0;
}

} // namespace

int runProgramModule(const char* module, const char* entry, int argc, char* argv[]) {
    const std::string folder = executableFolder();
    const std::string file = std::string(module) + ".so";
    // The build folder and a portable install keep the modules beside the
    // executable; an install keeps them in the library folder.
    std::string path = folder + '/' + file;
    if (!exists(path))
        path = folder + "/" CANTABOX_INSTALLED_MODULE_DIR "/" + file;
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::fprintf(stderr, "cantabox: cannot load %s: %s\n", file.c_str(), ::dlerror());
        return kCannotStart;
    }
    // The module stays loaded until the process ends: its objects are
    // destroyed at exit.
    auto* run = reinterpret_cast<int (*)(int, char**)>(::dlsym(handle, entry));
    if (!run) {
        std::fprintf(stderr, "cantabox: %s has no entry %s\n", path.c_str(), entry);
        return kCannotStart;
    }
    return run(argc, argv);
}
