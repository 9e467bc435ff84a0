// The user of the program's process tests: a Qt input plugin that the real program loads at start
// (QT_QPA_GENERIC_PLUGINS=sessionuser:<step>:<step>...) and that works its windows as a user would, telling
// the test on the standard output where it is. It knows the program only by its objects' names.
//
// The main window's show is told ("main window"), whatever the steps.
//
//   raise=<n>@<w>    at the first show of window w (its object's or its class's name), the program gets
//                    signal n ("raised")
//   dive=<LBx/DRy>   once the main window is up, chooses the dive DRy of logbook LBx
//   name=<text>      then types the text into the dive's diver field ("typed")
//   then=exit        then chooses File > Exit and waits for its question ("dialog")

#include <QAction>
#include <QApplication>
#include <QGenericPlugin>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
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
        const QString raise = m_steps.value(QStringLiteral("raise"));
        const QString at = raise.section(u'@', 1);
        if (!raise.isEmpty() && (watched->objectName() == at || watched->metaObject()->className() == at) &&
            !std::exchange(m_raised, true)) {
            say("raised");
            std::raise(raise.section(u'@', 0, 0).toInt());
        }
        return false;
    }

private:
    void step() {
        QWidget* main = window(QStringLiteral("frmMain"));
        if (!main)
            return;
        if (m_state == Start && !chooseAndType(*main))
            return;
        if (m_state == Typed && m_steps.value(QStringLiteral("then")) == QLatin1String("exit")) {
            m_state = ExitChosen;
            auto* exit = main->findChild<QAction*>(QStringLiteral("mnuExit"));
            QTimer::singleShot(0, exit, &QAction::trigger);
            return;
        }
        if (m_state == ExitChosen && qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            m_state = Done;
            say("dialog");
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
    enum { Start, Typed, ExitChosen, Done } m_state = Start;
    bool m_raised = false;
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
