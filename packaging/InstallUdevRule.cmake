# Installs the udev rule `quellix_rule` where udev reads it, for the prefix of this install
# (`cmake --install --prefix` included): udev reads /usr/lib/udev/rules.d and /etc/udev/rules.d,
# never /usr/local/lib or /opt. A prefix of /usr (a package) takes its own lib/udev/rules.d;
# /usr/local and /opt take /etc/udev/rules.d; any other prefix keeps the rule inside it.
# DESTDIR is honoured by file(INSTALL).
string(REGEX REPLACE "/+$" "" prefix "${CMAKE_INSTALL_PREFIX}")
if(prefix STREQUAL "/usr")
    set(rules_dir "/usr/lib/udev/rules.d")
elseif(prefix MATCHES "^/(usr/local|opt)(/|$)")
    set(rules_dir "/etc/udev/rules.d")
else()
    set(rules_dir "${prefix}/lib/udev/rules.d")
endif()
file(INSTALL DESTINATION "${rules_dir}" TYPE FILE FILES "${quellix_rule}")
