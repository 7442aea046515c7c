/*
 * Wraps one GL query object, made on first use and reused; end may follow only a begin that
 * returned true, since otherwise no query is active.
 */
#include "platform/render/gl/fragment_counter.h"

#include "platform/render/gl/gl_api.h"

bool FragmentCounter::begin() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    if (!epoxy_has_gl_extension("GL_ARB_pipeline_statistics_query")) return false;
    if (!m_query) glGenQueries(1, &m_query);
    glBeginQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB, m_query);
    return true;
#endif
}

long long FragmentCounter::end() {
#ifdef __EMSCRIPTEN__
    return -1;
#else
    glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB);
    GLuint64 count = 0;
    glGetQueryObjectui64v(m_query, GL_QUERY_RESULT, &count);
    return static_cast<long long>(count);
#endif
}

void FragmentCounter::release() {
#ifndef __EMSCRIPTEN__
    if (m_query) glDeleteQueries(1, &m_query);
#endif
    // Zero makes a later begin create a new query.
    m_query = 0;
}
