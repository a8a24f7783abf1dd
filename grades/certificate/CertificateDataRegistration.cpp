/*
 * Provides the registration entry point, which takes the registry and leaves it unchanged.
 */
#include "grades/certificate/CertificateDataRegistration.h"
#include "core/CommandRegistry.h"

namespace szk
{
void RegisterCertificateDataCommands(CommandRegistry& registry)
{
    (void)registry;
}
} // namespace szk
