#pragma once
// The role password of the installation: the file named by the environment variable
// DEMONSTRATIVO_ROLE_PASSWORD_FILE holds it. It is never written anywhere, logged
// or shown; errors name the setting, never the value.
#include <QString>

QString SenhaPapel();
