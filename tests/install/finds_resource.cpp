// Succeeds when the library finds the list of secure types that was installed with it.

#include <orvane/catalogue/secure/secure_types.h>

int main() { return orvane::ZVSecureOrvaneTypes::sharedInstance()->types() ? 0 : 1; }
