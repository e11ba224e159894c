# What a Debian 12 desktop already has, so the installation medium does not carry it: the libraries
# every program of the desktop loads, not the ones that come with Qt 6 and SQLite. Each pattern matches
# a library by the name programs ask for (its SONAME); the walk through the dependencies stops at a
# matching library, so what only it needs is the desktop's too. Three kinds:
#   - the C and C++ run time of every program: the C library and the loader (libc6), libstdc++ and
#     libgcc_s, and the compiler's sanitizer run times, which only a test build links;
#   - the display, graphics and font stack the desktop session itself draws with: the X11 libraries,
#     libxcb with its protocol extensions (not the xcb-util helper libraries, which few toolkits
#     beside Qt use), xkbcommon, OpenGL and EGL, fontconfig, FreeType, HarfBuzz and libpng;
#   - the base libraries of the system and its services: GLib, D-Bus, compression (zlib, zstd,
#     Brotli), Kerberos GSS-API, libproxy, the printing system's client library (libcups2, which
#     speaks to the desktop's own print service), and the program's other libraries, libxml2 and
#     OpenSSL.
set(ZEV_BIBLIOTECAS_DO_DESKTOP
    # the C and C++ run time
    "^ld-linux.*\\.so"
    "^lib(c|m|dl|pthread|rt|resolv|util|anl)\\.so"
    "^libstdc\\+\\+\\.so"
    "^libgcc_s\\.so"
    "^lib(a|ub|l|t|hwa)san\\.so"
    # the display, graphics and font stack
    "^libX[A-Za-z0-9-]*\\.so"
    "^lib(ICE|SM)\\.so"
    "^libxcb(-(composite|damage|dpms|dri2|dri3|glx|present|randr|record|render|res|screensaver|shape|shm|sync|xf86dri|xfixes|xinerama|xinput|xkb|xtest|xv|xvmc))?\\.so"
    "^libxkbcommon(-x11)?\\.so"
    "^lib(GL|GLX|GLdispatch|EGL|OpenGL|GLESv2|drm|gbm)\\.so"
    "^lib(fontconfig|freetype|harfbuzz|png16)\\.so"
    # the base libraries of the system
    "^lib(glib|gobject|gio|gmodule|gthread)-2\\.0\\.so"
    "^libdbus-1\\.so"
    "^lib(z|zstd|brotlicommon|brotlidec|brotlienc)\\.so"
    "^libgssapi_krb5\\.so"
    "^libproxy\\.so"
    "^libcups\\.so"
    "^libxml2\\.so"
    "^lib(ssl|crypto)\\.so"
    # the kernel's own virtual library
    "^linux-vdso\\.so")
