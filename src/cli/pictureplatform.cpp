#include "pictureplatform.h"

#include <QtGui/private/qfreetypefontdatabase_p.h>
#include <QtGui/private/qgenericunixeventdispatcher_p.h>
#include <qpa/qplatformintegration.h>
#include <qpa/qplatformintegrationplugin.h>
#include <qpa/qplatformscreen.h>
#include <qpa/qwindowsysteminterface.h>

#include <memory>

namespace {

// The screen sets the resolution that images are made with, which PNG and BMP files record:
// 96 dots per inch, as on Qt's offscreen platform, so that both write the same files.
class PictureScreen final : public QPlatformScreen {
public:
    QRect geometry() const override { return {0, 0, 800, 600}; }
    int depth() const override { return 32; }
    QImage::Format format() const override { return QImage::Format_RGB32; }
    QDpi logicalDpi() const override { return {96.0, 96.0}; }
};

// The pictures use only the font the program adds from its file, read with FreeType: no
// system font is listed and fontconfig is never set up.
class PictureFonts final : public QFreeTypeFontDatabase {
public:
    void populateFontDatabase() override {}
};

class PictureIntegration final : public QPlatformIntegration {
public:
    PictureIntegration() {
        m_screen = new PictureScreen;
        QWindowSystemInterface::handleScreenAdded(m_screen);
    }
    ~PictureIntegration() override { QWindowSystemInterface::handleScreenRemoved(m_screen); }
    PictureIntegration(const PictureIntegration &) = delete;
    PictureIntegration &operator=(const PictureIntegration &) = delete;

    bool hasCapability(Capability capability) const override {
        return capability == ThreadedPixmaps || QPlatformIntegration::hasCapability(capability);
    }
    QPlatformFontDatabase *fontDatabase() const override { return m_fonts.get(); }
    QAbstractEventDispatcher *createEventDispatcher() const override {
        return createUnixEventDispatcher();
    }
    // No windows: the command line draws into images only.
    QPlatformWindow *createPlatformWindow(QWindow *) const override { return nullptr; }
    QPlatformBackingStore *createPlatformBackingStore(QWindow *) const override { return nullptr; }

private:
    PictureScreen *m_screen = nullptr; // owned by Qt once added
    std::unique_ptr<QPlatformFontDatabase> m_fonts = std::make_unique<PictureFonts>();
};

} // namespace

class PicturePlatformPlugin final : public QPlatformIntegrationPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QPlatformIntegrationFactoryInterface_iid FILE "pictureplatform.json")

public:
    QPlatformIntegration *create(const QString &key, const QStringList &) override {
        return key.compare(QLatin1String(PicturePlatformName), Qt::CaseInsensitive) == 0
                   ? new PictureIntegration
                   : nullptr;
    }
};

#include "pictureplatform.moc"
