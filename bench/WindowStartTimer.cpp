// Starts a windowed program on the X display and reports the milliseconds
// from its start to its first top-level window mapped, and to that window's
// first paint as the X server sees it (a DAMAGE report), and the CPU time
// the program's threads had taken by then; then ends it.
//   window_start_timer PROGRAM [ARGUMENT...]   prints "MAP_MS PAINT_MS CPU_MS"
// The program's windows are watched from their creation, so a paint that
// follows the map at once is not missed; Qt's windows have no background of
// the server's own, so the first damage is the program's own drawing.
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The time on a CPU of every thread of `pid` so far, from the scheduler's
// own nanosecond counts.
double CpuMilliseconds(pid_t pid)
{
    double nanoseconds = 0;
    std::error_code error;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream schedstat(task.path() / "schedstat");
        double onCpu = 0;
        if (schedstat >> onCpu) nanoseconds += onCpu;
    }
    return nanoseconds / 1e6;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fputs("usage: window_start_timer PROGRAM [ARGUMENT...]\n", stderr);
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fputs("window_start_timer: no X display\n", stderr);
        return 2;
    }
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection, &xcb_damage_id);
    if (!damage || !damage->present) {
        std::fputs("window_start_timer: the X server has no DAMAGE extension\n", stderr);
        return 2;
    }
    std::free(xcb_damage_query_version_reply(connection, xcb_damage_query_version(connection, 1, 1), nullptr));
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t rootEvents = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // Checked, so that the server listens before the program starts.
    if (std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> error{
            xcb_request_check(connection, xcb_change_window_attributes_checked(connection, root, XCB_CW_EVENT_MASK, &rootEvents)),
            &std::free}) {
        std::fputs("window_start_timer: cannot watch the root window\n", stderr);
        return 2;
    }

    const Clock::time_point start = Clock::now();
    pid_t child = 0;
    if (posix_spawnp(&child, argv[1], nullptr, nullptr, argv + 1, environ) != 0) {
        std::perror("window_start_timer: cannot start the program");
        return 2;
    }

    std::set<xcb_window_t> mapped;
    double mapMs = -1, paintMs = -1, cpuMs = -1;
    const int fd = xcb_get_file_descriptor(connection);
    while (paintMs < 0) {
        if (MillisecondsSince(start) > 30000) break;
        xcb_generic_event_t* event = xcb_poll_for_event(connection);
        if (!event) {
            if (xcb_connection_has_error(connection)) break;
            pollfd wait{fd, POLLIN, 0};
            poll(&wait, 1, 100);
            int status = 0;
            if (waitpid(child, &status, WNOHANG) == child) {
                child = 0;
                break;
            }
            continue;
        }
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
            if (created->parent == root && !created->override_redirect) {
                xcb_damage_create(connection, xcb_generate_id(connection), created->window,
                                  XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                xcb_flush(connection);
            }
        } else if (type == XCB_MAP_NOTIFY) {
            const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
            if (!map->override_redirect) {
                mapped.insert(map->window);
                if (mapMs < 0) mapMs = MillisecondsSince(start);
            }
        } else if (type == damage->first_event + XCB_DAMAGE_NOTIFY) {
            const auto* notify = reinterpret_cast<xcb_damage_notify_event_t*>(event);
            if (mapped.count(notify->drawable)) {
                paintMs = MillisecondsSince(start);
                cpuMs = CpuMilliseconds(child);
            }
        }
        std::free(event);
    }

    if (child > 0) {
        kill(child, SIGTERM);
        waitpid(child, nullptr, 0);
    }
    xcb_disconnect(connection);
    if (paintMs < 0) {
        std::fputs("window_start_timer: the program painted no window\n", stderr);
        return 1;
    }
    std::printf("%.2f %.2f %.2f\n", mapMs, paintMs, cpuMs);
    return 0;
}
