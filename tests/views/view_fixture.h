#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "settings/option_class.h"
#include "tests/support/recording_device_context.h"
#include "tests/support/scripted_desktop.h"
#include "views/file_window.h"
#include "views/summary_window.h"

namespace quelt::testing {

// System colours the scripted desktop reports: distinct from every line colour.
inline constexpr Colour kWindowText = MakeColour(10, 20, 30);
inline constexpr Colour kWindow = MakeColour(250, 240, 230);
inline constexpr Colour kChosenMatches = MakeColour(1, 2, 3);

// A file window on a file written by the test, measured on a recording surface: rows of
// `rowHeight` pixels, digits 8 pixels wide, a client area of 640 by 320 pixels (20 rows of 16).
struct FileWindowFixture {
    QTemporaryDir dir;
    OptionClass options;
    ScriptedDesktop desktop;
    std::unique_ptr<queltMDIChild> child;

    FileWindowFixture() {
        desktop.onError = [](const std::string& e) { ADD_FAILURE() << "desktop: " << e; };
        desktop.SetWindowColours(kWindowText, kWindow);
        options.LineColour[1] = kChosenMatches;
        options.MatchesFollowsSystem = 0;
    }

    std::string Write(const std::string& name, const std::vector<std::string>& lines) {
        std::string path = dir.filePath(QString::fromStdString(name)).toStdString();
        std::ofstream out(path, std::ios::binary);
        for (std::size_t i = 0; i < lines.size(); ++i)
            out << lines[i] << (i + 1 < lines.size() ? "\n" : "");
        return path;
    }

    // Lines "line 1" .. "line n" unless given.
    queltMDIChild& Open(std::vector<std::string> lines, int rowHeight = 16,
                        int clientHeight = 320) {
        child = std::make_unique<queltMDIChild>(Write("file.txt", lines), &options, desktop);
        child->SetupWindow();
        Measure(rowHeight, clientHeight);
        return *child;
    }
    queltMDIChild& OpenNumbered(int count, int rowHeight = 16, int clientHeight = 320) {
        std::vector<std::string> lines;
        for (int i = 1; i <= count; ++i) lines.push_back("line " + std::to_string(i));
        return Open(lines, rowHeight, clientHeight);
    }

    void Measure(int rowHeight, int clientHeight = 320) {
        RecordingMetrics m;
        m.height = rowHeight;
        RecordingDeviceContext measure(m);
        child->RecomputeMetrics(measure);
        child->Scroller().SetPageSize(640, clientHeight);
        child->UpdateScrollRange();
    }

    void SetStatus(int index, LineStatus status) { child->store.Line(index).status = status; }

    // Paints the visible client area (document coordinates) on a fresh recording surface.
    std::unique_ptr<RecordingDeviceContext> PaintClient(int top = 0, int bottom = 320) {
        auto dc = std::make_unique<RecordingDeviceContext>();
        Point origin = child->Scroller().Origin();
        child->Paint(*dc, true, Rect{origin.x, origin.y + top, origin.x + 640, origin.y + bottom});
        return dc;
    }
};

}  // namespace quelt::testing
