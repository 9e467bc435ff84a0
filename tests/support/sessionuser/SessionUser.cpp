// The user of the program's process tests: a Qt input plugin that the real program loads at start
// (QT_QPA_GENERIC_PLUGINS=sessionuser:<step>:<step>...) and that works its windows as a user would, telling
// the test on the standard output where it is. It knows the program only by its objects' names.
//
//   raise=<n>        at the splash's first show, the program gets signal n ("splash")
//   dive=<LBx/DRy>   once the main window is up ("main window"), chooses the dive DRy of logbook LBx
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
    explicit User(const QString& specification) {
        for (const QString& step : specification.split(u':', Qt::SkipEmptyParts))
            m_steps.insert(step.section(u'=', 0, 0), step.section(u'=', 1));
        if (m_steps.contains(QStringLiteral("raise")))
            qApp->installEventFilter(this);
        if (m_steps.contains(QStringLiteral("dive"))) {
            connect(&m_poll, &QTimer::timeout, this, &User::step);
            m_poll.start(20);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->objectName() == QLatin1String("frmSplash")) {
            qApp->removeEventFilter(this);
            say("splash");
            std::raise(m_steps.value(QStringLiteral("raise")).toInt());
        }
        return false;
    }

private:
    void step() {
        QWidget* main = window(QStringLiteral("frmMain"));
        if (!main)
            return;
        if (m_state == 0) {
            say("main window");
            m_state = 1;
        }
        if (m_state == 1 && !chooseAndType(*main))
            return;
        if (m_state == 2 && m_steps.value(QStringLiteral("then")) == QLatin1String("exit")) {
            m_state = 3;
            auto* exit = main->findChild<QAction*>(QStringLiteral("mnuExit"));
            QTimer::singleShot(0, exit, &QAction::trigger);
            return;
        }
        if (m_state == 3 && qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            m_state = 4;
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
        m_state = 2;
        return true;
    }

    QHash<QString, QString> m_steps;
    QTimer m_poll;
    int m_state = 0;
};

class SessionUserPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "SessionUser.json")
public:
    QObject* create(const QString& key, const QString& specification) override {
        return key == QLatin1String("sessionuser") ? new User(specification) : nullptr;
    }
};

} // namespace

#include "SessionUser.moc"
