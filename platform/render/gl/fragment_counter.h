// platform/render/gl/fragment_counter.h
// Counts the fragment shader runs of a stretch of GL work with a pipeline statistics query, for the
// benchmarks of overdraw. Reading the count waits for the work counted, so frames counted are not
// frames to time. Its owner releases the query while its GL context is still current.
#pragma once

class FragmentCounter {
public:
    FragmentCounter() = default;
    FragmentCounter(const FragmentCounter&) = delete;
    FragmentCounter& operator=(const FragmentCounter&) = delete;

    // Starts counting; false when the driver cannot count (WebGL has no pipeline statistics).
    [[nodiscard]] bool begin();
    // Ends the count begun and returns it.
    [[nodiscard]] long long end();
    void release();

private:
    unsigned m_query = 0;  // 0 until first counted
};
