/*
 * Looks up one field of Linux's process status file afresh on each call, giving 0 when the file
 * can't be opened or lacks the field.
 */
#include "launch/process_memory.h"

#include <cstdio>
#include <string>

namespace {
// A "kB" field of /proc/self/status, in megabytes.
double statusMegabytes(const char* field) {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    // The space after the colon matches any run of blanks or tabs.
    const std::string format = std::string(field) + ": %lf kB";
    char line[256];
    double kb = 0;
    while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, format.c_str(), &kb) == 1) break;
    std::fclose(f);
    return kb / 1024.0;
}
}  // namespace

double residentMegabytes() {
    return statusMegabytes("VmRSS");
}

double peakResidentMegabytes() {
    return statusMegabytes("VmHWM");
}
