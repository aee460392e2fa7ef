// Placeholder until the runner lands.
namespace deepshaft
{
int headlessRunnerPlaceholder()
{
    return 0;
}
} // namespace deepshaft
