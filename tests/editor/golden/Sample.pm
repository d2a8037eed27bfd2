package Sample;
use strict;
use warnings;

# A module as Perl modules are written.
my %ops = ( '<<' => 'shift', '>>' => 'shift' );
my @words = qw(if my print);
my $count = $#words + 1;
my $text = q{ a { nested } my };
print <<"EOT" if $count;
Some text with my and print in it.
EOT
sub match {
    my ($s) = @_;
    return $s =~ /#"/ ? 1 : 0;    # a comment
}

=head1 NAME

Sample - my module, in POD

=cut

1;
__END__
my print if
