/*
 * Checks the embedded resources before any window exists, on a thread with a stack of known size.
 * The caller waits for that thread, then takes the context or ends the process with the error text
 * it left behind.
 */
#include "host/application_context.h"

#include "host/base/resource_store.h"
#include "host/window_icon.h"

#include <pthread.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace velandoria {

namespace {

// The messages in buildApplicationContextOnStartupThread() spell this size out as 8MiB, so change
// them together.
constexpr std::size_t kStartupStackSize = 8u * 1024u * 1024u;
// Raw 8-bit RGBA rows: decoding a PNG would create Qt objects, and the first thread that
// does so becomes Qt's main thread.
constexpr std::string_view kWindowIconKey = "/icons/icon.rgba";

// Lives on the caller's stack and needs no lock: the caller touches it again only after joining
// the thread.
struct StartupJob {
    ApplicationContext context;
    std::string error;
};

void *runStartupJob(void *argument)
{
    auto *job = static_cast<StartupJob *>(argument);
    // An exception that left the thread's function would terminate the program without the
    // message, so its text is carried back in the job.
    try {
        job->context = buildApplicationContext();
    } catch (const std::exception &e) {
        job->error = e.what();
    }
    return nullptr;
}

[[noreturn]] void fatal(const std::string &message)
{
    std::fprintf(stderr, "%s\n", message.c_str());
    std::fflush(stderr);
    std::abort();
}

} // namespace

ApplicationContext buildApplicationContext()
{
    ApplicationContext context;
    context.resources = &ResourceStore::embedded();
    // resolve() falls back to "/index.html" even when no such entry exists, so its answer has to
    // be looked up again.
    if (!context.resources->contains(context.resources->resolve("/")))
        throw std::runtime_error("the embedded resources hold no home screen");
    // The icon is checked here and decoded only when the window system asks for it.
    const ResourceSlot *icon = context.resources->find(kWindowIconKey);
    if (!icon)
        throw std::runtime_error("the window icon is missing from the embedded resources");
    // 512 x 512 x 4 is 1,048,576 bytes. The table records the decompressed size, so nothing is
    // decompressed for this check.
    if (icon->size != std::uint32_t(kWindowIconSide) * kWindowIconSide * 4)
        throw std::runtime_error("the window icon is not 512 x 512 RGBA pixels");
    return context;
}

ApplicationContext buildApplicationContextOnStartupThread()
{
    StartupJob job;
    pthread_attr_t attributes;
    pthread_t thread;
    if (pthread_attr_init(&attributes) != 0)
        fatal("unable to create thread with 8MiB stack");
    const bool created = pthread_attr_setstacksize(&attributes, kStartupStackSize) == 0
                         && pthread_create(&thread, &attributes, runStartupJob, &job) == 0;
    // Needed on both paths; a thread already created no longer depends on its attributes.
    pthread_attr_destroy(&attributes);
    if (!created)
        fatal("unable to create thread with 8MiB stack");
    if (pthread_join(thread, nullptr) != 0)
        fatal("unable to join the start-up thread");
    if (!job.error.empty())
        fatal("error while building the application context: " + job.error);
    return job.context;
}

} // namespace velandoria
