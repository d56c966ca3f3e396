#pragma once
// The process's own memory as the kernel counts it, for the benches.
#include <fstream>
#include <string>

namespace bench {

// A "VmRSS:" or "VmHWM:" line of /proc/self/status, in kB; 0 when absent.
inline long memoryKb(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0)
            return std::stol(line.substr(std::string(key).size()));
    return 0;
}

} // namespace bench
