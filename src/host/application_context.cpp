#include "host/application_context.h"

#include "host/resource_store.h"

#include <pthread.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace velandoria {

namespace {

constexpr std::size_t kStartupStackSize = 8u * 1024u * 1024u;
constexpr std::string_view kWindowIconKey = "/icons/icon.png";

struct StartupJob {
    ApplicationContext context;
    std::string error;
};

void *runStartupJob(void *argument)
{
    auto *job = static_cast<StartupJob *>(argument);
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
    if (!context.resources->contains(context.resources->resolve("/")))
        throw std::runtime_error("the embedded resources hold no home screen");
    const std::optional<QByteArray> icon = context.resources->read(kWindowIconKey);
    if (!icon)
        throw std::runtime_error("the window icon is missing from the embedded resources");
    QImage image;
    if (!image.loadFromData(*icon, "PNG"))
        throw std::runtime_error("the window icon could not be decoded");
    if (image.size() != QSize(512, 512))
        throw std::runtime_error("the window icon is not 512 x 512 pixels");
    context.windowIcon = image.convertToFormat(QImage::Format_RGBA8888);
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
