#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>
#include <functional>

class InstanceHost;
class QWidget;

// The single-instance machinery: the instance lock, the mark on the first
// instance's main window (a local server other starts can reach) and the
// forwarded command.
namespace startup {

inline constexpr const char* kInstanceMutexName = "Tarnwix_APPLICATION_MUTEX";
inline constexpr const char* kMainWindowMark = "Tarnwix_APPLICATION";
// How long a second start waits in all: for the mark, and then for the reply.
inline constexpr int kForwardTimeoutMs = 5000;

bool IsFirstInstance(const QString& mutexName);
void ReleaseInstanceMutex();

// Marks the window and starts answering later starts; a forwarded command
// goes to onCommand (with the payload's bytes) from the event loop, after the
// sender has had its answer.
void MarkMainWindow(QWidget* window, std::function<void(const QByteArray&)> onCommand);
bool IsMainWindow(const QWidget* window);
// Stops answering later starts (the main window is closing).
void UnmarkMainWindow();

// Second start: waits until the deadline for a marked main window of another
// process; true when one answered.
bool FindPreviousInstance(const QDeadlineTimer& deadline);

// The payload of a forwarded command line: its bytes in the locale's code
// page, or one zero byte for an empty command line.
QByteArray CommandPayload(const QString& commandLine);
QString CommandFromPayload(const QByteArray& payload);

// What a second start does once a previous instance was found; gives up at
// the deadline. True when the previous instance answered.
bool ForwardToPreviousInstance(const QString& commandLine, const QDeadlineTimer& deadline);

// The first instance's lock and mark as the main window uses them.
InstanceHost& mainWindowInstance();

} // namespace startup
