// The user of the program's process tests: a Qt input plugin that the real program loads at start
// (QT_QPA_GENERIC_PLUGINS=sessionuser:<step>:<step>...) and that works its windows as a user would, telling
// the test on the standard output where it is. It knows the program only by its objects' names.
//
// The main window's show is told ("main window"), whatever the steps.
//
//   raise=<n>@<w>    at the first show of window w (its object's or its class's name), or once the download's
//                    store has begun (w "storing"), the program gets signal n ("raised")
//   dive=<LBx/DRy>   once the main window is up, chooses the dive DRy of logbook LBx
//   name=<text>      then types the text into the dive's diver field ("typed")
//   then=exit        then chooses File > Exit and waits for its question ("dialog")
//   then=rename      then chooses logbook LBx and Logbook > Rename, types label=<text> into its editor if given,
//                    and tells when the editor is up ("editing")
//   then=download    then downloads the device into logbook LBx, answering the question and the device's
//                    window; tells when the transfer runs ("transferring") and when the store begins ("storing")
//   then=<menu>      then opens a menu or a list and tells when it is up ("menu"): "toolbar menu" the main
//                    toolbar's help button menu; in the print preview, "overflow" its toolbar's overflow menu,
//                    "zoom list" its zoom list, "context menu" its scroll bar's

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGenericPlugin>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>
#include <csignal>
#include <cstdio>
#include <utility>

namespace {

void say(const char* what) {
    std::printf("%s\n", what);
    std::fflush(stdout);
}

QWidget* window(const QString& name) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == name && widget->isVisible())
            return widget;
    }
    return nullptr;
}

QTreeWidgetItem* item(QTreeWidget& tree, const QString& key) {
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
        if ((*it)->data(0, Qt::UserRole).toString() == key)
            return *it;
    }
    return nullptr;
}

class User : public QObject {
public:
    explicit User(const QString& steps) {
        for (const QString& step : steps.split(u':', Qt::SkipEmptyParts))
            m_steps.insert(step.section(u'=', 0, 0), step.section(u'=', 1));
        qApp->installEventFilter(this);
        if (m_steps.contains(QStringLiteral("dive"))) {
            connect(&m_poll, &QTimer::timeout, this, &User::step);
            m_poll.start(20);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show)
            return false;
        if (watched->objectName() == QLatin1String("frmMain")) {
            qApp->removeEventFilter(this);
            say("main window");
        }
        raiseAt(watched->objectName());
        raiseAt(QLatin1String(watched->metaObject()->className()));
        return false;
    }

private:
    void raiseAt(const QString& place) {
        const QString raise = m_steps.value(QStringLiteral("raise"));
        if (raise.isEmpty() || raise.section(u'@', 1) != place || std::exchange(m_raised, true))
            return;
        say("raised");
        std::raise(raise.section(u'@', 0, 0).toInt());
    }

    // Clicks once the step that clicks has returned, as the user's click comes from the loop.
    static void click(QAbstractButton* button) {
        if (button)
            QTimer::singleShot(0, button, &QAbstractButton::click);
    }

    void step() {
        QWidget* main = window(QStringLiteral("frmMain"));
        if (!main)
            return;
        if (m_state == Start && !chooseAndType(*main))
            return;
        const QString then = m_steps.value(QStringLiteral("then"));
        // Without a further step the end comes while the program's own loop runs.
        if (m_state == Typed && then.isEmpty())
            return;
        if (m_state == Typed) {
            m_state = Chosen;
            if (then == QLatin1String("exit"))
                trigger(*main, "mnuExit");
            else if (then == QLatin1String("rename"))
                rename(*main);
            else if (then == QLatin1String("download"))
                trigger(*main, "mnuDownloadDCPC");
            else if (then == QLatin1String("toolbar menu"))
                openMenu(*main, then);
            else
                trigger(*main, "mnuPrint");
            return;
        }
        if (m_state != Chosen)
            return;
        QWidget* modal = QApplication::activeModalWidget();
        if (then == QLatin1String("exit")) {
            if (qobject_cast<QMessageBox*>(modal)) {
                m_state = Done;
                say("dialog");
            }
        } else if (then == QLatin1String("rename")) {
            edit(*main);
        } else if (then == QLatin1String("download")) {
            download(modal);
        } else if (QApplication::activePopupWidget()) {
            m_state = Done;
            say("menu");
        } else if (modal && modal->objectName() == QLatin1String("frmPrint") && !std::exchange(m_asked, true)) {
            click(modal->findChild<QPushButton*>(QStringLiteral("cmdPreview")));
        } else if (modal && modal->objectName() == QLatin1String("frmPreview")) {
            openMenu(*modal, then);
        }
    }

    static void trigger(QWidget& main, const char* action) {
        QTimer::singleShot(0, main.findChild<QAction*>(QLatin1String(action)), &QAction::trigger);
    }

    void rename(QWidget& main) {
        auto* tree = main.findChild<QTreeWidget*>(QStringLiteral("tvTreeView"));
        tree->setCurrentItem(item(*tree, m_steps.value(QStringLiteral("dive")).section(u'/', 0, 0)));
        trigger(main, "mnuLBRename");
    }

    void edit(QWidget& main) {
        auto* tree = main.findChild<QTreeWidget*>(QStringLiteral("tvTreeView"));
        auto* editor = tree->viewport()->findChild<QLineEdit*>();
        if (!editor || !editor->isVisible())
            return;
        if (m_steps.contains(QStringLiteral("label"))) {
            editor->selectAll();
            QTest::keyClicks(editor, m_steps.value(QStringLiteral("label")));
        }
        m_state = Done;
        say("editing");
    }

    // Opens the menu or the list once, from the loop once this step has returned: a menu runs its own loop.
    void openMenu(QWidget& window, const QString& which) {
        if (which == QLatin1String("overflow")) {
            // The window narrowed until its toolbar's last buttons go behind the overflow button.
            if (window.width() > 200) {
                window.resize(200, window.height());
                return;
            }
            auto* overflow = window.findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
            if (!overflow || !overflow->isVisible() || std::exchange(m_opened, true))
                return;
            QTimer::singleShot(0, overflow, &QToolButton::showMenu);
        } else if (which == QLatin1String("zoom list")) {
            if (auto* zoom = window.findChild<QComboBox*>(QStringLiteral("cmbZoom"));
                zoom && !std::exchange(m_opened, true))
                QTimer::singleShot(0, zoom, &QComboBox::showPopup);
        } else if (which == QLatin1String("toolbar menu")) {
            for (QToolButton* button : window.findChildren<QToolButton*>()) {
                const QAction* action = button->defaultAction();
                if (action && action->menu() &&
                    action->menu()->objectName() == QLatin1String("tlbMainToolbar_HELP_menu"))
                    QTimer::singleShot(0, button, &QToolButton::showMenu);
            }
        } else if (which == QLatin1String("context menu")) {
            auto* bar = window.findChild<QScrollBar*>(QStringLiteral("VScroll1"));
            if (!bar || std::exchange(m_opened, true))
                return;
            QTimer::singleShot(0, bar, [bar] {
                const QPoint at(4, 4);
                QContextMenuEvent event(QContextMenuEvent::Mouse, at, bar->mapToGlobal(at));
                QApplication::sendEvent(bar, &event);
            });
        }
    }

    // The download dialog's steps, each once its window is up: the logbook and OK, Yes to the question, OK to the
    // device's window; then the transfer, and the store the dialog's bar counts the dives of.
    void download(QWidget* modal) {
        if (!modal)
            return;
        if (modal->objectName() == QLatin1String("frmDownLoad") && !m_asked) {
            auto* tree = modal->findChild<QTreeWidget*>(QStringLiteral("tvTreeView"));
            QTreeWidgetItem* logbook =
                tree ? item(*tree, m_steps.value(QStringLiteral("dive")).section(u'/', 0, 0)) : nullptr;
            auto* bar = modal->findChild<QProgressBar*>(QStringLiteral("Gauge1"));
            if (!logbook || !bar)
                return;
            m_asked = true;
            tree->setCurrentItem(logbook);
            // The transfer's bar runs to 101, the store's to twice the dives and one.
            connect(bar, &QProgressBar::valueChanged, this, [this, bar] {
                if (bar->maximum() != 101 && !std::exchange(m_storing, true)) {
                    say("storing");
                    raiseAt(QStringLiteral("storing"));
                }
            });
            click(modal->findChild<QPushButton*>(QStringLiteral("btnOk")));
        } else if (auto* box = qobject_cast<QMessageBox*>(modal); box && m_asked && !std::exchange(m_answered, true)) {
            click(box->button(QMessageBox::Yes));
        } else if (modal->objectName() == QLatin1String("frmDownloadConfirmDialog") && !m_confirmed) {
            m_confirmed = true;
            click(modal->findChild<QPushButton*>(QStringLiteral("OKButton")));
        } else if (modal->objectName() == QLatin1String("frmDownLoad") && m_confirmed) {
            m_state = Done;
            say("transferring");
        }
    }

    bool chooseAndType(QWidget& main) {
        auto* tree = main.findChild<QTreeWidget*>(QStringLiteral("tvTreeView"));
        const QStringList keys = m_steps.value(QStringLiteral("dive")).split(u'/');
        QTreeWidgetItem* logbook = tree ? item(*tree, keys.value(0)) : nullptr;
        if (!logbook)
            return false;
        tree->expandItem(logbook);
        QTreeWidgetItem* dive = item(*tree, keys.value(1));
        if (!dive)
            return false;
        tree->setCurrentItem(dive);
        auto* field = main.findChild<QLineEdit*>(QStringLiteral("fldDiver"));
        if (!field || !field->isEnabled())
            return false;
        field->selectAll();
        QTest::keyClicks(field, m_steps.value(QStringLiteral("name")));
        say("typed");
        m_state = Typed;
        return true;
    }

    QHash<QString, QString> m_steps;
    QTimer m_poll;
    enum { Start, Typed, Chosen, Done } m_state = Start;
    bool m_raised = false;
    bool m_asked = false;
    bool m_answered = false;
    bool m_confirmed = false;
    bool m_opened = false;
    bool m_storing = false;
};

class SessionUserPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "SessionUser.json")
public:
    QObject* create(const QString& key, const QString& steps) override {
        return key == QLatin1String("sessionuser") ? new User(steps) : nullptr;
    }
};

} // namespace

#include "SessionUser.moc"
