#pragma once

#include "settings/Settings.h"

#include <QString>
#include <functional>
#include <memory>

// Where the values live: application "Tarnwix", section "Settings", one text
// per key. Abstract so tests can watch the order of reads and writes.
class SettingsBackend {
public:
    virtual ~SettingsBackend() = default;
    // The stored text, or nothing when the key is missing.
    virtual bool read(const QString& key, QString* value) = 0;
    virtual void write(const QString& key, const QString& value) = 0;
};

// The per-user INI store (QSettings) under the application name "Tarnwix".
std::unique_ptr<SettingsBackend> makeUserSettingsBackend();

class SettingsStore {
public:
    explicit SettingsStore(SettingsBackend& backend) : backend(backend) {}

    // Reads every key in the stored order. Each placement value is handed to
    // applyPlacement as soon as it is read (the window is placed step by step).
    void readAll(Settings& settings, const std::function<void(const Placement&)>& applyPlacement);
    // Writes the placement unless it is null (a minimized window), then the
    // tool settings.
    void writeAll(const Settings& settings, const Placement* placement);

    // Text forms of the stored values; unreadable texts give the default.
    static double toNumber(const QString& text, double fallback);
    static bool toBoolean(const QString& text, bool fallback);
    static QString fromNumber(double value);
    static QString fromBoolean(bool value);

private:
    QString readText(const char* key, const QString& fallback);
    SettingsBackend& backend;
};
