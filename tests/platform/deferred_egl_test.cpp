// The deferred EGL plugin: its view of Qt's private classes checked against
// Qt's libraries and the plugin as Qt loads it (on Wayland itself:
// wayland_platform_test.cpp).
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/defer_gl_driver.h"
#include "platform/folders.h"
#include "platform/waylandegl/deferred_egl.h"
#include "platform/waylandegl/qt_wayland_client_classes.h"
#include "support/gl_driver_mapped.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using QtWaylandClient::QWaylandClientBufferIntegration;
using QtWaylandClient::QWaylandClientBufferIntegrationPlugin;
using QtWaylandClient::QWaylandEglClientBufferIntegration;

// Tests look symbols up through the handles of these two libraries, because Library opens them
// with local scope.
constexpr char kClientLibrary[] = "libQt6WaylandClient.so.6";
constexpr char kEglLibrary[] = "libQt6WaylandEglClientHwIntegration.so.6";

// The vtable slot of a virtual member function (the Itanium ABI keeps
// 1 + its byte offset in the member pointer).
template <typename F>
size_t Slot(F f) {
  // A member pointer is two words, the function word and the adjustment of this; only the first is
  // used below.
  static_assert(sizeof(F) == 2 * sizeof(std::ptrdiff_t));
  std::ptrdiff_t words[2];
  std::memcpy(words, &f, sizeof words);
  // Slots are 8 bytes apart, so a virtual function's word leaves remainder 1. A word of 17 means
  // offset 16, which is slot 2. EXPECT is used because ASSERT cannot return from a function with a
  // result.
  EXPECT_EQ(words[0] % 8, 1) << "not a virtual function";
  return static_cast<size_t>(words[0] - 1) / sizeof(void*);
}

// The function a library's vtable holds in slot (past the offset and the
// type information).
void* VtableEntry(void* library, const char* vtable, size_t slot) {
  auto* table = static_cast<void**>(dlsym(library, vtable));
  // Slot 0 is table[2], so slot 2 is read from table[4]. An unknown vtable symbol gives null.
  return table ? table[2 + slot] : nullptr;
}

// Holds one reference to a loaded library. Addresses looked up through handle may be used only
// while the object lives.
struct Library {
  explicit Library(const char* name) : handle(dlopen(name, RTLD_NOW | RTLD_LOCAL)) {}
  ~Library() {
    if (handle) dlclose(handle);
  }
  void* handle;
};

using qv::test::GlDriverMapped;

std::string BuiltPlugin() {
  // The folder is empty when no plugin is found. That must be passed on, as joining it would yield
  // a relative path that looks like a result.
  const std::string folder = platform::detail::DeferredEglPluginFolder(platform::GetExecutableFolder());
  return folder.empty() ? std::string() : (fs::path(folder) / platform::kDeferredEglPlugin).string();
}

// The order of the virtual functions as Qt 6.4.2's libraries lay them out.
TEST(DeferredEglPlugin, TheDeclaredClassesAreLaidOutAsQtsLibraries) {
  Library client(kClientLibrary), egl(kEglLibrary);
  ASSERT_TRUE(client.handle && egl.handle) << dlerror();
  constexpr char kEglVtable[] = "_ZTVN15QtWaylandClient34QWaylandEglClientBufferIntegrationE";
  // Pairs the slot computed from the declared class with the name under which Qt exports the same
  // function. The order of the entries does not matter.
  const struct {
    size_t slot;
    const char* symbol;
  } eglSlots[] = {
      {Slot(&QWaylandEglClientBufferIntegration::initialize),
       "_ZN15QtWaylandClient34QWaylandEglClientBufferIntegration10initializeEPNS_15QWaylandDisplayE"},
      {Slot(&QWaylandEglClientBufferIntegration::isValid),
       "_ZNK15QtWaylandClient34QWaylandEglClientBufferIntegration7isValidEv"},
      {Slot(&QWaylandEglClientBufferIntegration::supportsThreadedOpenGL),
       "_ZNK15QtWaylandClient34QWaylandEglClientBufferIntegration22supportsThreadedOpenGLEv"},
      {Slot(&QWaylandEglClientBufferIntegration::supportsWindowDecoration),
       "_ZNK15QtWaylandClient34QWaylandEglClientBufferIntegration24supportsWindowDecorationEv"},
      {Slot(&QWaylandEglClientBufferIntegration::createEglWindow),
       "_ZN15QtWaylandClient34QWaylandEglClientBufferIntegration15createEglWindowEP7QWindow"},
      {Slot(&QWaylandEglClientBufferIntegration::createPlatformOpenGLContext),
       "_ZNK15QtWaylandClient34QWaylandEglClientBufferIntegration27createPlatformOpenGLContextERK14QSurfaceFormatP22"
       "QPlatformOpenGLContext"},
      {Slot(&QWaylandEglClientBufferIntegration::nativeResource),
       "_ZN15QtWaylandClient34QWaylandEglClientBufferIntegration14nativeResourceENS_31QWaylandClientBufferIntegration"
       "14NativeResourceE"},
      {Slot(&QWaylandEglClientBufferIntegration::nativeResourceForContext),
       "_ZN15QtWaylandClient34QWaylandEglClientBufferIntegration24nativeResourceForContextENS_"
       "31QWaylandClientBufferIntegration14NativeResourceEP22QPlatformOpenGLContext"},
  };
  for (const auto& s : eglSlots) {
    SCOPED_TRACE(s.symbol);
    void* function = dlsym(egl.handle, s.symbol);
    // Without this a missing symbol could compare equal to the null of a missing vtable.
    ASSERT_NE(function, nullptr);
    // A virtual function missing, added or swapped in the declaration would shift the slot and
    // find a neighbouring function here.
    EXPECT_EQ(VtableEntry(egl.handle, kEglVtable, s.slot), function);
  }
  // The base declares the same slots, its abstract ones pure.
  constexpr char kBaseVtable[] = "_ZTVN15QtWaylandClient31QWaylandClientBufferIntegrationE";
  // The ABI's filler for abstract functions; a pure slot holds this address instead of an
  // implementation.
  void* pure = dlsym(RTLD_DEFAULT, "__cxa_pure_virtual");
  for (size_t slot :
       {Slot(&QWaylandClientBufferIntegration::initialize), Slot(&QWaylandClientBufferIntegration::createEglWindow),
        Slot(&QWaylandClientBufferIntegration::createPlatformOpenGLContext)})
    EXPECT_EQ(VtableEntry(client.handle, kBaseVtable, slot), pure) << slot;
  // The base does not leave isValid pure, so the slot numbers are compared instead of the entry.
  EXPECT_EQ(Slot(&QWaylandClientBufferIntegration::isValid), Slot(&QWaylandEglClientBufferIntegration::isValid));

  // The plugin base: QObject's, then create.
  constexpr char kPluginVtable[] = "_ZTVN15QtWaylandClient37QWaylandClientBufferIntegrationPluginE";
  // qt_metacast is one of the virtual functions inherited from QObject, so a match shows that this
  // part lines up before create is checked.
  EXPECT_EQ(VtableEntry(client.handle, kPluginVtable, Slot(&QWaylandClientBufferIntegrationPlugin::qt_metacast)),
            dlsym(client.handle, "_ZN15QtWaylandClient37QWaylandClientBufferIntegrationPlugin11qt_metacastEPKc"));
  EXPECT_EQ(VtableEntry(client.handle, kPluginVtable, Slot(&QWaylandClientBufferIntegrationPlugin::create)), pure);

  // The EGL integration's data: Qt deletes it with a size of 32 bytes, and
  // its constructor writes nothing past them.
  EXPECT_EQ(sizeof(QWaylandEglClientBufferIntegration), 32u);
  using Constructor = void (*)(void*);
  // C1 names the constructor of a complete object. Called through a plain pointer, it takes the
  // address of the storage as its this.
  auto construct = reinterpret_cast<Constructor>(
      dlsym(egl.handle, "_ZN15QtWaylandClient34QWaylandEglClientBufferIntegrationC1Ev"));
  // D1 destroys without freeing the memory, which is needed because the storage is on the stack.
  auto destroy = reinterpret_cast<Constructor>(
      dlsym(egl.handle, "_ZN15QtWaylandClient34QWaylandEglClientBufferIntegrationD1Ev"));
  ASSERT_TRUE(construct && destroy);
  // Twice the 32 bytes the object may use; the upper half is the guard that must keep its fill
  // value.
  alignas(16) unsigned char storage[64];
  std::memset(storage, 0xA5, sizeof storage);
  construct(storage);
  for (size_t i = sizeof(QWaylandEglClientBufferIntegration); i < sizeof storage; ++i) EXPECT_EQ(storage[i], 0xA5) << i;
  destroy(storage);
}

TEST(DeferredEglPlugin, QtLoadsItByItsKeyAndItStartsNoEglUntilAsked) {
  const std::string path = BuiltPlugin();
  ASSERT_FALSE(path.empty()) << "the plugin is not built (scripts/install-deps installs Qt's Wayland client)";
  QPluginLoader loader(QString::fromStdString(path));
  // Read before instance(), because the metadata is available without loading the plugin's code.
  const QJsonObject meta = loader.metaData();
  EXPECT_EQ(meta.value("IID").toString(), QV_WAYLAND_CLIENT_BUFFER_INTEGRATION_IID);
  EXPECT_EQ(meta.value("MetaData").toObject().value("Keys").toArray().first().toString(), platform::kDeferredEglKey);
  QObject* instance = loader.instance();
  ASSERT_NE(instance, nullptr) << loader.errorString().toStdString();
  // Compares class names through the meta-object, and so justifies the static_cast that follows.
  ASSERT_TRUE(instance->inherits("QtWaylandClient::QWaylandClientBufferIntegrationPlugin"));
  auto* plugin = static_cast<QWaylandClientBufferIntegrationPlugin*>(instance);

  // The plugin must refuse a key that is not its own.
  EXPECT_EQ(plugin->create("wayland-egl", {}), nullptr);
  // Set as if this integration had been chosen, so that create has something to remove; the check
  // after it shows that it did.
  qv::test::ScopedEnv chosen(platform::kBufferIntegrationVariable, platform::kDeferredEglKey);
  // create hands the new integration over to its caller.
  std::unique_ptr<QWaylandClientBufferIntegration> integration(plugin->create("Quorvel-Deferred-EGL", {}));
  ASSERT_NE(integration, nullptr);
  // Its own choice is not handed to the programs this one starts.
  EXPECT_FALSE(qEnvironmentVariableIsSet(platform::kBufferIntegrationVariable));
  // There is no Wayland display here, so initialize has to return without using the pointer.
  integration->initialize(nullptr);
  EXPECT_TRUE(integration->isValid());
  EXPECT_TRUE(integration->supportsWindowDecoration());
  // Comes last, so that a driver brought in by creating, initializing or querying the integration
  // would show.
  EXPECT_FALSE(GlDriverMapped());
}

TEST(DeferredEglPlugin, TheProgramFindsThePluginBesideItInItsLibraryFolderOrAtTheTopOfItsBuildTree) {
  qv::test::TempFolder root;
  const fs::path prefix = fs::path(root.Path()) / "usr";
  const fs::path installed = prefix / "lib/quorvel-setup/qt-plugins";
  const fs::path bin = prefix / "bin";
  fs::create_directories(bin);
  // With no plugin in either place the answer is an empty string, not a guessed path.
  EXPECT_EQ(platform::detail::DeferredEglPluginFolder(bin.string()), "");
  // The order matters. The installed copy stays in place during the second round, so finding the
  // one in bin then shows that the folder beside the program wins.
  for (const fs::path& plugins : {installed, bin / "qt-plugins"}) {
    SCOPED_TRACE(plugins.string());
    // The plugin's name includes a subfolder, so its parent has to be created, not just the plugin
    // folder.
    fs::create_directories((plugins / platform::kDeferredEglPlugin).parent_path());
    // An empty file is enough, because the search looks for the file without loading it.
    qv::test::WriteAll((plugins / platform::kDeferredEglPlugin).string(), "");
    const std::string found = platform::detail::DeferredEglPluginFolder(bin.string());
    if (plugins == installed) {
      // The library folder's name is the build's (lib, lib64, lib/<triplet>).
      EXPECT_EQ(fs::path(found).filename(), "qt-plugins");
      EXPECT_EQ(fs::path(found).parent_path().filename(), "quorvel-setup");
    } else {
      EXPECT_EQ(found, (bin / "qt-plugins").string());
    }
  }
}

}  // namespace
