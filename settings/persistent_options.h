#pragma once

#include <optional>
#include <string>
#include <utility>

#include "settings/option_class.h"
#include "settings/settings_file.h"

namespace quelt {

// The settings record of a run together with its lifetime in the settings file: constructing
// it loads every setting, destroying it saves every setting. The MDI client holds one by value
// for the whole run and hands out pointers to the record inside; nothing else loads or saves.
class PersistentOptions {
public:
    // `systemWindowText`: the colour that matched lines follow while no Matches colour is stored.
    explicit PersistentOptions(Colour systemWindowText, std::string iniFileName = "queltwin.ini")
        : record_(systemWindowText) {
        record_.IniFileName = std::move(iniFileName);
        LoadSettings(record_);
    }
    ~PersistentOptions() { SaveSettings(record_, windowSize_); }

    // The main window's placement, saved under Window / Size by the same write as the record.
    void SetWindowSize(std::string size) { windowSize_ = std::move(size); }

    PersistentOptions(const PersistentOptions&) = delete;
    PersistentOptions& operator=(const PersistentOptions&) = delete;

    OptionClass& Record() { return record_; }
    const OptionClass& Record() const { return record_; }
    OptionClass* operator->() { return &record_; }
    const OptionClass* operator->() const { return &record_; }

private:
    OptionClass record_;
    std::optional<std::string> windowSize_;
};

}  // namespace quelt
