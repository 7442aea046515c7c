// launch/process_memory.h
// The process's resident memory, from the kernel's own count, for run summaries and soaks.
#pragma once

// Megabytes now resident (VmRSS), and the most ever resident (VmHWM); 0 where the kernel does not say.
[[nodiscard]] double residentMegabytes();
[[nodiscard]] double peakResidentMegabytes();
