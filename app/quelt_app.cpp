#include "app/quelt_app.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QToolBar>

#include "app/command_ids.h"
#include "app/help_location.h"
#include "app/main_frame.h"
#include "app/mdi_client.h"
#include "app/pictures.h"
#include "app/resource_tables.h"
#include "app/run_ending.h"
#include "app/window_geometry.h"
#include "platform/desktop.h"
#include "platform/profile/private_profile.h"

static void InitQueltResources() { Q_INIT_RESOURCE(quelt); }

namespace quelt {

namespace {
// Qt sees the program's name alone: every word after it is a file name, also one that looks
// like one of Qt's own options. Qt keeps a reference to the count for the whole run.
int& QtArgumentCount() {
    static int count = 1;
    count = 1;
    return count;
}
}  // namespace

queltApp::queltApp(int& argc, char** argv, Desktop& desktop)
    : QApplication(QtArgumentCount(), argv), desktop_(desktop) {
    InitQueltResources();
    // The name alone: a display name would be added to the caption of every dialog and
    // message box, whose captions are the program's own texts.
    setApplicationName(kAppName);
    // The frame's close ends the run; a help viewer left open does not keep it going.
    setQuitOnLastWindowClosed(false);
    runEnding_ = new RunEnding(this);
    connect(runEnding_, &RunEnding::requested, this, [this] { EndRun(); });

    ArgCount = static_cast<std::int16_t>(std::min(argc, 32767));
    if (ArgCount > 1) ArgName1 = argv[1];
    if (ArgCount > 2) ArgName2 = argv[2];
}

queltApp::~queltApp() {
    // The client writes the frame's placement when it goes with the frame; hand it over while
    // the frame lives.
    if (frame_ && MdiClient) MdiClient->SetFramePlacement(frame_->NormalPlacement());
}

int queltApp::Run() {
    if (!InitInstance()) return 1;
    if (runEnding_->ending()) return 0;  // asked to end before the loop ran
    return exec();
}

void queltApp::EndRun() {
    runEnding_->Begin();
    if (frame_ && frame_->isVisible()) frame_->close();
}

bool queltApp::event(QEvent* event) {
    // The session manager ends a session by asking the program to quit.
    if (event->type() == QEvent::Quit && !runEnding_->ending()) EndRun();
    return QApplication::event(event);
}

void queltApp::InitMainWindow() {
    MdiClient = new queltMDIClient(*this);
    frame_ = std::make_unique<queltFrame>(kAppName, MdiClient, commands_);
    frame_->setWindowIcon(AppIcon());
    BindCommands();

    // The stored placement of the frame's outer rectangle, kept inside the screen.
    const std::string stored =
        GetPrivateProfileString("Window", "Size", "DEFAULT", 20, MdiClient->Record().IniFileName);
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 640, 480);
    if (stored == "DEFAULT")
        frame_->resize(std::min(area.width(), 900), std::min(area.height(), 700));
    else
        frame_->PlaceOuter([stored, area](const QSize& minimumOuter) {
            return PlacementFromStored(stored, area, minimumOuter);
        });

    SetupControlBar(frame_.get());
    if (onMainWindow) onMainWindow(frame_.get());

    // The enablers run whenever the program is about to wait for the next event.
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
            frame_.get(), [this] {
                if (frame_) frame_->UpdateCommands();
            });
    frame_->SetCanClose([this] { return CanClose(); });
    frame_->SetOnClosed(
        [this] { QMetaObject::invokeMethod(this, &QCoreApplication::quit, Qt::QueuedConnection); });
}

void queltApp::SetupControlBar(queltFrame* frame) {
    ControlBar = new QToolBar("Tool bar", frame);
    ControlBar->setObjectName("controlBar");
    ControlBar->setMovable(false);
    ControlBar->setFloatable(false);
    ControlBar->setIconSize(QSize(20, 20));
    ControlBar->setFont(GadgetWindowFont(ControlBar->font()));
    for (int id : ToolBarResource()) {
        if (id == 0) {
            auto* gap = new QWidget(ControlBar);
            gap->setFixedSize(kToolBarSeparatorSize, 1);
            ControlBar->addWidget(gap)->setObjectName("separator");
            continue;
        }
        QAction* button = frame->Action(id);
        button->setEnabled(false);
        ControlBar->addAction(button);
        if (id == CM_SETCOMMENTS) {
            SetCommentsGadget = button;
            EndCommentsGadget = frame->Action(CM_ENDCOMMENTS);
            EndCommentsGadget->setEnabled(false);
        }
    }
    frame->addToolBar(Qt::TopToolBarArea, ControlBar);
    MdiClient->SetCommentGadgets(ControlBar, SetCommentsGadget, EndCommentsGadget);
}

void queltApp::BindCommands() {
    for (int id : {CM_HELPCONTENTS, CM_HELPUSING, CM_HELPSEARCH})
        commands_.Bind(id, [this, id] { CmHelp(id); });
    commands_.Bind(CM_HELPABOUT, [this] { CmHelpAbout(); });
    commands_.Bind(CM_EXIT, [this] {
        if (frame_) frame_->close();
    });
    MdiClient->BindCommands(commands_);
}

bool queltApp::InitInstance() {
    InitMainWindow();
    if (!frame_) return false;
    frame_->show();
    // On the screen before a long read of the files named begins.
    MdiClient->Watch().PaintFirst(frame_.get());

    HelpFileName = HelpFilePath(applicationDirPath(), QString::fromLatin1(kHelpFileName));

    switch (ArgCount) {
        case 1:
            MdiClient->CmReplaceFiles();
            break;
        case 2:
            MdiClient->OpenArgFile(ArgName1);
            break;
        case 3:
            MdiClient->OpenArgFiles(ArgName1, ArgName2);
            break;
        default:
            break;  // three or more names: nothing is opened
    }

    // Posted, so that they run once the loop runs and the frame is on the screen.
    QMetaObject::invokeMethod(
        this, [this] { commands_.Execute(CM_LAYOUT); }, Qt::QueuedConnection);
    QMetaObject::invokeMethod(
        this, [this] { commands_.Execute(CM_MATCHIFLOADED); }, Qt::QueuedConnection);
    return true;
}

bool queltApp::CanClose() {
    if (HelpState) desktop_.Help(HelpFileName, HelpCommand::Quit, 0, {});
    return true;
}

void queltApp::CmHelp(int id) {
    int result = 0;
    switch (id) {
        case CM_HELPSEARCH:
            result = desktop_.Help(HelpFileName, HelpCommand::PartialKey, 0, " ");
            break;
        case CM_HELPUSING:
            result = desktop_.Help(HelpFileName, HelpCommand::HelpOnHelp, 0, {});
            break;
        default:
            result = desktop_.Help(HelpFileName, HelpCommand::Contents, 0, {});
            break;
    }
    NoteHelpResult(result);
}

}  // namespace quelt
