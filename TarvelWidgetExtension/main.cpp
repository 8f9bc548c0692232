#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TarvelWidgetExtension"));
    QWidget widget;
    widget.setWindowTitle(QStringLiteral("Tarvel"));
    widget.resize(320, 320);
    widget.show();
    return app.exec();
}
