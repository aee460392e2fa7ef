#include "GameRegistry.h"

namespace deepshaft
{
void registerGameBehaviours(ComponentRegistry& /*registry*/)
{
}
} // namespace deepshaft
