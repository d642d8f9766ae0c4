// Windows builds carry no SVG support of Qt (qtsvg), so the icons named
// ":/icons/NAME.svg" are served from PNG renderings of the same SVGs made at
// build time (":/icons-png/NAME/SIZE.png"): an icon engine plugin for the
// "svg" suffix, linked into the program.
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QIconEngine>
#include <QIconEnginePlugin>
#include <QPainter>

namespace {

class PngIconEngine : public QIconEngine {
public:
    explicit PngIconEngine(QIcon icon) : icon_(std::move(icon)) {}
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon_.paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon_.pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon_.actualSize(size, mode, state);
    }
    QIconEngine* clone() const override { return new PngIconEngine(icon_); }
    QString key() const override { return QStringLiteral("svg-as-png"); }
    bool isNull() override { return icon_.isNull(); }

private:
    QIcon icon_;
};

}  // namespace

class SvgAsPngIconEnginePlugin : public QIconEnginePlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QIconEngineFactoryInterface" FILE "SvgAsPngIconEngine.json")

public:
    QIconEngine* create(const QString& fileName) override
    {
        QIcon icon;
        const QString name = QFileInfo(fileName).completeBaseName();
        const QDir renderings(QStringLiteral(":/icons-png/") + name);
        for (const QString& png : renderings.entryList({QStringLiteral("*.png")}, QDir::Files)) {
            const int size = QFileInfo(png).completeBaseName().toInt();
            icon.addFile(renderings.filePath(png), QSize(size, size));
        }
        return new PngIconEngine(icon);
    }
};

Q_IMPORT_PLUGIN(SvgAsPngIconEnginePlugin)

#include "SvgAsPngIconEngine.moc"
